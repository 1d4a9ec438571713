#pragma once

// Compiled into a test program, makes file permissions count for it as they do for an ordinary
// user, also when it runs as root (as build containers do): before `main` runs, while the program
// has its only thread, it gives up the capabilities that let root read and write every file
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH), for itself and for the programs it starts. A read-only
// file or folder then refuses it as it refuses a user, which the cases of failed reads and writes
// need. Where giving them up would lock the program out of the temporary folder its home goes in
// (a folder of another owner), nothing is given up. The probe of that folder is made inside it.
namespace OrdinaryFileRights {

// Whether a file without write permission refuses this program and the programs it starts; a case
// that needs it skips when not. Where the program was allowed to give up root's rights (it held
// CAP_SETPCAP, as root does on a machine of its own and in CI), permissions that do not refuse it
// are a fault of the suite: the case then fails, with the reason, before it skips.
bool inForce();

} // namespace OrdinaryFileRights
