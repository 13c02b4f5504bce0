// The program's entry: the one application object, run by the class library.
#include "app/MainApp.h"
#include "platform/user/AppMain.h"

namespace {
CMainApp theApp;
}

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
