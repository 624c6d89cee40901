// The game's executable: windowed by default, headless with --headless.
int main() { return 0; }
