// The stub program that makes the precompiled header the screen tests share.
int main() { return 0; }
