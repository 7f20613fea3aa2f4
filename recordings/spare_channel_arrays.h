#pragma once
// Channel arrays kept from the recording an open replaced, for the next open to read into.
//
// Fresh memory costs a page fault for every 4 KiB the first time it is written, which on
// some systems (virtual machines above all) costs more than inflating the values put there:
// an open right after another, which finds no freed memory to reuse, took three times as
// long as one after other work. Memory that is already the process's takes the values at
// the speed of a copy. The arrays of one recording are kept at most. They are kept as they
// are: pages handed back to the system and written again cost a fault each on such systems.

#include <array>
#include <cstdint>

#include "recordings/data_manager.h"

namespace lt {

// Moves the arrays of every slot into the keeping (the slots are left without arrays), in
// place of those kept before.
void KeepSpareArrays(std::array<ChannelRecord, kMaxChannels>& channels) noexcept;

// Gives the slot arrays of n epochs, in the memory of the smallest kept arrays that hold
// them, else fresh. Unlike ChannelRecord::Allocate their contents are left as they are: the
// caller writes all n values and flags.
void TakeSpareArrays(ChannelRecord& slot, std::uint32_t n);

}  // namespace lt
