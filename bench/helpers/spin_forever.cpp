// A contestant that never ends and keeps its processor busy, as a program
// stuck in a loop does.
int main() {
    volatile unsigned long turns = 0;
    for (;;) turns = turns + 1;
}
