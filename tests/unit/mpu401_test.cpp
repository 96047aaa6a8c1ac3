// The MPU-401 driver on the emulated ports: detection, resets, bounded waits and message sizes.
#include "engine/mpu401.h"

#include <gtest/gtest.h>

#include <map>

#include "pc/machine.h"
#include "pc/mpu401.h"
#include "pc/options.h"
#include "pc/ports.h"

namespace {

// Every read is counted by port, and writes only on the data port.
std::map<uint16_t, int> reads;  // by port
int dataWrites = 0;             // to the interface's data port at 0x330

void logPorts(const pc::PortAccess& a) {
  if (!a.write) ++reads[a.port];
  if (a.write && a.port == 0x330) ++dataWrites;
}

class Mpu401Test : public ::testing::Test {
 protected:
  void SetUp() override { powerOn(0x330); }
  void TearDown() override { pc::attachPortLog(nullptr); }

  static void powerOn(int port) {
    pc::HostOptions options;
    options.mpuPort = port;
    pc::resetForTest(options);
    reads.clear();
    dataWrites = 0;
    pc::attachPortLog(logPorts);
  }
};

// Reads are counted on each base's status port, base + 1, so 0x321..0x341 covers bases
// 0x320..0x340: 33 ports × 2 tries × 8192 reads = 540672. The search leaves mpuPort at the last
// base tried.
TEST_F(Mpu401Test, WithoutAnInterfaceEveryPortIsTriedTwiceAndTheWaitsAreCounted) {
  powerOn(0);
  EXPECT_EQ(mpuDetect(), -1);
  EXPECT_EQ(mpuPort, 0x340);
  int statusReads = 0;
  for (uint16_t port = 0x321; port <= 0x341; ++port) statusReads += reads[port];
  EXPECT_EQ(statusReads, 33 * 2 * 8192);
  // Nothing found, nothing sent: the output layer stays quiet.
  midiSendShort(0xC0, 1);
  midiAllSoundOff();
  EXPECT_EQ(dataWrites, 0);
}

TEST_F(Mpu401Test, AnInterfaceAt330IsFoundAfterThePortsBelowIt) {
  EXPECT_EQ(mpuDetect(), 0);
  EXPECT_EQ(mpuPort, 0x330);
  // Every status port below 0x330's runs out both of its 8192-read waits before the interface at
  // 0x330 answers.
  for (uint16_t port = 0x321; port <= 0x32F; ++port) EXPECT_EQ(reads[port], 2 * 8192) << std::hex << port;
}

TEST_F(Mpu401Test, AnInterfaceThatMissesTheFirstResetIsStillAccepted) {
  // A missed first reset is retried and still returns 0. A silent interface fails its reset with
  // -1, and a command to it returns -2.
  pc::setMpuFaults({.firstResetUnanswered = true});
  EXPECT_EQ(mpuReset(0x330), 0);
  pc::setMpuFaults({.silent = true});
  EXPECT_EQ(mpuReset(0x330), -1);
  EXPECT_EQ(mpuCommand(0x3F), -2);
}

TEST_F(Mpu401Test, AWriteWaitsAtMost8192StatusReads) {
  ASSERT_EQ(mpuDetect(), 0);
  // 8191 busy reads still fit inside the 8192-read bound; 8192 exhaust it and the write returns
  // -1.
  pc::setMpuFaults({.busyReads = 8191});
  EXPECT_EQ(mpuWriteData(0xFE), 0);
  pc::setMpuFaults({.busyReads = 8192});
  EXPECT_EQ(mpuWriteData(0xFE), -1);
  pc::setMpuFaults({.busyReads = 8192});
  EXPECT_EQ(mpuCommand(0xFF), -1);
  pc::setMpuFaults({.busyReads = 1});
  EXPECT_EQ(mpuSendMessage(0x90, 60, 100), 0);
}

TEST_F(Mpu401Test, MessagesHaveTheirSizes) {
  ASSERT_EQ(midiDetect(), 0);
  dataWrites = 0;
  // A program change has one data byte (2 writes). All sound off is 16 channels × 3 bytes = 48,
  // and a real-time byte goes alone.
  midiSendShort(0xC0, 5);
  EXPECT_EQ(dataWrites, 2);
  dataWrites = 0;
  midiAllSoundOff();
  EXPECT_EQ(dataWrites, 48);
  dataWrites = 0;
  midiSendByte(0xF8);
  EXPECT_EQ(dataWrites, 1);
}

}  // namespace
