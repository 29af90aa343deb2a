// The contestant program of the window's tests: copies task.in of its working
// directory to task.out, so the jury answer decides each verdict.
#include <fstream>

int main() {
    std::ifstream in("task.in", std::ios::binary);
    std::ofstream out("task.out", std::ios::binary);
    out << in.rdbuf();
    return 0;
}
