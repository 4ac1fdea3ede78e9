// The build flags of the console program; tests that need the graphical program's set them.
int TCLTK = 0;
int UNIX = 0;
