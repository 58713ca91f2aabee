#include "app/shell/main_window.h"

int main(int argc, char** argv) { return lumok::RunLumok(argc, argv); }
