// The sandbox host, `tarnwell-sandbox`: started once per run by the tester
// with its end of a socket as descriptor 3. It makes the run's namespaces,
// builds the Landlock ruleset and the system-call filter once, then starts
// each test's program on request and ends every process of the test when
// asked. See docs/sandbox.md for what each mechanism guarantees.
#pragma once

namespace platform::sandbox {

// The host's main: returns its exit status.
int RunHost();

}  // namespace platform::sandbox
