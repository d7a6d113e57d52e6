#pragma once

// The nine windows of the program.
#include "mp3info/mp3Info.h"
#include "player/frmMain.h"
#include "playlist/Form1.h"
#include "playlist/frmList.h"
#include "playlist/frmListEntry.h"
#include "skins/frmSkin.h"
#include "windows/Equalizer.h"
#include "windows/Form2.h"
#include "windows/frmAbout.h"
