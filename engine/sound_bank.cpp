#include "engine/sound_bank.h"

SoundBank soundBank;
SoundRequestLog soundRequestLog;

void SoundBank::playOn(int32_t id, int32_t voice) {
  SoundRequestLog& log = soundRequestLog;
  if (log.count < SoundRequestLog::kEntries) log.entries[log.count] = {id, voice};
  ++log.count;
}
