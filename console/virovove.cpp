int TCLTK = 0;
int UNIX = 0;

int main() { return 1; }
