// The program's entry into the class library: makes the window system, hands the command line to
// the one application object and runs it (InitInstance, then the message loop and ExitInstance;
// when InitInstance fails the main window is destroyed and ExitInstance runs without a loop).
#pragma once

int AfxWinMain(int argc, char** argv);
