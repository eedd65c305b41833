#pragma once

// What the program, the simulated instrument and the tests must agree on about the instrument.
// Plain C++ without Qt, so that the simulator, which is preloaded into any program, can use it.
namespace instrument {

// USB ids of the RX742MQ.
constexpr unsigned short VendorId = 0x1A86;
constexpr unsigned short ProductId = 0xE429;

// A frame opens with these two bytes; the type byte follows the two length bytes.
constexpr unsigned char FrameHeaderFirst = 0xAB;
constexpr unsigned char FrameHeaderSecond = 0xCD;
constexpr unsigned char FrameTypeLive = 2;
constexpr unsigned char FrameTypeStored = 3;

} // namespace instrument
