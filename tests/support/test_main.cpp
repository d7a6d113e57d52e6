#include <QApplication>

#include <cstdlib>

#include <gtest/gtest.h>

// Window tests need real widgets; without a display Qt would abort, so default to offscreen.
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
