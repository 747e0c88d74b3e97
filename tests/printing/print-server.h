// The private print server the print server tests run under
// (tests/printing/with-cups.sh): its queues, the PDF files they write and
// its command-line tools.
#pragma once

#include <string>

namespace print_test {

// The queues of the private server; the first is the default printer.
inline const char *const DefaultQueue = "vorn-pdf";
inline const char *const OtherQueue = "vorn-other";

// True when the process runs under the private server (CUPS_SERVER and the
// output folder are set).
bool HavePrintServer();
// The file a queue writes every job it prints into.
std::string QueueOutput(const char *queue);
// Runs a command line (the CUPS tools reach the private server through
// CUPS_SERVER); answers its exit status, -1 when it could not run.
int RunCommand(const std::string &command);
// Jobs of the queue the server has finished (completed, cancelled or
// aborted), and jobs it still holds.
int FinishedJobs(const char *queue);
int UnfinishedJobs(const char *queue);
// Waits, at most timeout_ms, until the queue has finished jobs jobs and
// holds no other; answers whether it has.
bool WaitForFinishedJobs(const char *queue, int jobs, int timeout_ms = 30000);

} // namespace print_test
