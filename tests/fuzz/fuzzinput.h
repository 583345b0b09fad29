#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include <wx/string.h>

// Writes the fuzz input to a file of this process's own and gives its path; the readers under
// test take files. The path is made on the first call, for the one target a process runs.
// Every question to the user is answered at once, so nothing waits, and a toolkit assertion
// aborts, so the fuzzer keeps the input that caused it.
wxString WriteFuzzInputFile(const char* targetName, const std::uint8_t* data, std::size_t size,
                            const char* extension = ".trv");

// Answers questions at once and makes toolkit assertions crashes, for targets that read
// from memory; WriteFuzzInputFile does it as well.
void PrepareFuzzProcess();

// The folder for the files the targets write: one in memory where the system has it, so that
// no input waits for a disk to take its writes and syncs.
const std::filesystem::path& FuzzScratchFolder();

// Removes the file again, so runs leave nothing behind.
void RemoveFuzzInputFile(const wxString& path);
