#pragma once
// How many CPUs this process may run on: its affinity mask where the system has one (a process
// pinned with `taskset -c 3` gets 1), otherwise the machine's count. Never less than 1.
namespace engine {

int UsableCpus();

}  // namespace engine
