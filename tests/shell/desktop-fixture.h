// A private desktop for the shell tests, made in a temporary directory
// before the toolkit starts: XDG_DATA_HOME and XDG_CONFIG_HOME point into it.
//
// - Two handler applications run record.sh, which stores the arguments of
//   each launch in a file of its own under launches/: "Vorn Test Opener"
//   (Exec ... %f) is the default for text/plain and the test type, "Vorn Test
//   Url" (Exec ... %u) for the URL scheme "vorntest".
// - The MIME type "application/x-vorn-test" (files "*.vorntest").
// - The icon theme "VornTest", the toolkit's icon theme through settings.ini:
//   "application-x-vorn-test" at 16 and 48 pixels and "folder" at 48 pixels,
//   each a picture with known pixels (see IconColor).
// - The current directory is docs/, where the tests make their files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shell_test {

// The root of the private desktop and its docs/ folder (absolute, no slash
// at the end).
const std::string &Root();
const std::string &Docs();

// Makes the private desktop and sets the environment; called once, before
// VornInit.
void MakeDesktop();
void RemoveDesktop();

// Writes a file of that content under docs/ and answers its absolute path.
std::string MakeFile(const std::string &name, const std::string &content = "hello\n");

// The argument lists of the handler launches recorded so far, oldest first.
std::vector<std::vector<std::string>> Launches();
// Waits (pumping the main loop) until at least count launches are recorded
// or timeout_ms pass; answers the launches.
std::vector<std::vector<std::string>> WaitForLaunches(size_t count, int timeout_ms = 5000);
void ClearLaunches();

// The straight-alpha colour 0xAARRGGBB of the theme picture of that name and
// size at pixel (x, y): the left half and the right half differ, the right
// half being half transparent.
uint32_t IconColor(const std::string &icon, int size, int x);

} // namespace shell_test
