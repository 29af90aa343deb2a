/*
 * Hands the process over to the host and returns its status as the exit code.
 */
#include "platform/sandbox/host.h"

int main() { return platform::sandbox::RunHost(); }
