#pragma once

#include <functional>
#include <string>
#include <vector>

// One program of a test, run in a child process of its own: given the round, it prepares (reads
// what a program reads before the user acts) and answers the act, which runs when every program
// has prepared. Two programs doing something "at the same moment" are two children released
// together.
using ChildProgram = std::function<std::function<bool()>(int round)>;

// Runs the programs in child processes for that many rounds; in each round every program
// prepares, then all act together, and once every act has ended afterRound runs here, in the
// test. False when a child failed to prepare or act, or its act answered false. A child never
// returns into the test.
bool RunRoundsTogether(int rounds, const std::vector<ChildProgram>& programs,
                       const std::function<void(int round)>& afterRound);

// A child that runs write again and again until the file has a new temporary file beside it
// ("name~..."), killed there with SIGKILL: the temporary stays, as after a crash. False when
// no kill came while a temporary was there, within the waits' deadline.
bool KillWriterMidWay(const std::string& file, const std::function<void()>& write);
