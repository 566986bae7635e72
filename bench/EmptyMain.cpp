// An empty C++ program: the floor under any process start on this machine, for StartupBench.
int main() { return 0; }
