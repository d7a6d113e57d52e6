#pragma once

#include "support/FakeRun.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// A test on a whole program on fakes (see FakeRun).
class ProgramFixture : public testing::Test, public FakeRun {};
