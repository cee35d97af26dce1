// IMA ADPCM stream decoding: whole 32-bit words of eight nibbles, lowest
// nibble first; stereo takes one word per channel in turn.
//
// The inner loop takes a byte (two samples) at a time: the differences and
// the next step index come from tables, so the step index moves on with one
// look-up per byte and a sample costs a load, an add and a clamp.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/packsound.h"
#include "platform/packsound_local.h"

using namespace packsound;

namespace {

// Per (step index, nibble): the signed difference added to the predictor and
// the next step index.
constexpr auto kDiff = [] {
  std::array<int32_t, kAdpcmSteps * 16> table{};
  for (uint32_t i = 0; i < table.size(); ++i) table[i] = ImaNibbleDiff(kImaStepTable[i / 16], i % 16);
  return table;
}();
constexpr auto kNext = [] {
  std::array<uint8_t, kAdpcmSteps * 16> table{};
  for (uint32_t i = 0; i < table.size(); ++i) table[i] = uint8_t(ImaNextIndex(int32_t(i / 16), i % 16));
  return table;
}();
// Per (step index, byte): the step index after both nibbles, so that the
// chain from one step index to the next takes one look-up per two samples.
constexpr auto kNextAfterByte = [] {
  std::array<uint8_t, kAdpcmSteps * 256> table{};
  for (uint32_t i = 0; i < table.size(); ++i) {
    const int32_t mid = ImaNextIndex(int32_t(i / 256), i % 16);
    table[i] = uint8_t(ImaNextIndex(mid, (i % 256) >> 4));
  }
  return table;
}();

// One channel's running state.
struct Channel {
  int32_t predictor;
  uint32_t index;  // 0..88
};

// Adds a difference with the clamp to 16 bits. Sound rarely reaches the
// clamp, so it is a branch the processor predicts rather than a compare and
// move that every sample would wait for.
inline int16_t AddDiff(Channel& c, int32_t diff) {
  int32_t v = c.predictor + diff;
  if (uint32_t(v + 32768) > 65535u) [[unlikely]] v = v < 0 ? -32768 : 32767;
  c.predictor = v;
  return int16_t(v);
}

inline int16_t DecodeNibble(Channel& c, uint32_t nibble) {
  const uint32_t at = c.index * 16 + nibble;
  c.index = kNext[at];
  return AddDiff(c, kDiff[at]);
}

// Two samples from one byte, lowest nibble first.
inline void DecodeByte(Channel& c, uint32_t byte, int16_t* out) {
  const uint32_t first = c.index * 16 + (byte & 15);
  const uint32_t second = kNext[first] * 16u + (byte >> 4);
  c.index = kNextAfterByte[c.index * 256 + byte];
  out[0] = AddDiff(c, kDiff[first]);
  out[1] = AddDiff(c, kDiff[second]);
}

Channel MakeChannel(int32_t predictor, int32_t index) {
  return {ImaClampPredictor(predictor), uint32_t(std::clamp(index, 0, int32_t(kAdpcmMaxStepIndex)))};
}

void DecodeMonoRun(Channel& c, const uint8_t* in, uint8_t* out, size_t words) {
  for (size_t w = 0; w < words; ++w, in += 4, out += 16) {
    int16_t s[8];
    for (int k = 0; k < 4; ++k) DecodeByte(c, in[k], s + 2 * k);
    StoreSamples(out, s, 8);
  }
}

void DecodeStereoRun(Channel& left, Channel& right, const uint8_t* in, uint8_t* out,
                     size_t pairs) {
  for (size_t w = 0; w < pairs; ++w, in += 8, out += 32) {
    int16_t l[8], r[8], s[16];
    for (int k = 0; k < 4; ++k) DecodeByte(left, in[k], l + 2 * k), DecodeByte(right, in[4 + k], r + 2 * k);
    for (int k = 0; k < 8; ++k) s[2 * k] = l[k], s[2 * k + 1] = r[k];
    StoreSamples(out, s, 16);
  }
}

// The samples of one word (pair) that still fit into `bytes` output bytes.
template <int kChannels>
void DecodePartial(Channel* ch, const uint8_t* in, uint8_t* out, uint32_t bytes) {
  const uint32_t samples = std::min<uint32_t>(bytes / 2, 8 * kChannels);
  for (uint32_t i = 0; i < samples; ++i) {
    const uint32_t c = i % kChannels, k = i / kChannels;
    const uint32_t word = LoadLe32(in + 4 * c);
    StoreLe16(out + 2 * i, uint16_t(DecodeNibble(ch[c], (word >> (4 * k)) & 15)));
  }
}

// Whole steps of `step` bytes from `position` until it reaches `target`
// (rounded up); unlimited when the target lies behind.
size_t StepsUntil(uint32_t position, uint32_t target, uint32_t step) {
  if (target <= position) return SIZE_MAX;
  return (size_t(target - position) + step - 1) / step;
}

// Moves the input back to the loop start; false when the loop start lies
// after the end or the rewind would leave the readable bytes.
bool RewindToLoop(AdpcmStream& s) {
  const uint32_t end = s.header.packed_length, loop_start = s.header.loop_start;
  if (loop_start > end) return false;
  if (size_t(s.input - s.input_begin) < size_t(end - loop_start)) return false;
  s.input -= end - loop_start;
  return true;
}

template <int kChannels>
void Decode(AdpcmStream& s, int loop) {
  constexpr uint32_t kWord = 4 * kChannels;  // packed bytes per step
  constexpr uint32_t kOut = 16 * kChannels;  // output bytes per step
  if (s.position == 0) {
    s.predictor0 = s.header.predictor0;
    s.index0 = s.index1 = s.header.step_index;
    if (kChannels == 2) s.predictor1 = s.header.predictor1;
  }
  Channel ch[2] = {MakeChannel(s.predictor0, s.index0), MakeChannel(s.predictor1, s.index1)};
  Channel saved[2] = {MakeChannel(s.loop_predictor0, s.loop_index0),
                      MakeChannel(s.loop_predictor1, s.loop_index1)};
  const uint32_t end = s.header.packed_length, loop_start = s.header.loop_start;
  while (s.remaining != 0) {
    if (s.position == loop_start) saved[0] = ch[0], saved[1] = ch[1];
    const size_t available = s.input && s.input < s.input_end ? size_t(s.input_end - s.input) / kWord : 0;
    if (available == 0) break;  // the data ends here
    size_t steps = std::min<size_t>(available, s.remaining / kOut);
    steps = std::min(steps, StepsUntil(s.position, end, kWord));
    steps = std::min(steps, StepsUntil(s.position, loop_start, kWord));
    if (steps == 0) {  // less than one word of output left
      DecodePartial<kChannels>(ch, s.input, s.output, s.remaining);
      steps = 1;
      s.remaining = 0;
    } else {
      if constexpr (kChannels == 1) DecodeMonoRun(ch[0], s.input, s.output, steps);
      else DecodeStereoRun(ch[0], ch[1], s.input, s.output, steps);
      s.remaining -= uint32_t(steps * kOut);
      s.output += steps * kOut;
    }
    s.input += steps * kWord;
    s.position += uint32_t(steps * kWord);
    if (s.position == end) {
      ch[0] = saved[0], ch[1] = saved[1];
      const bool rewound = !loop || RewindToLoop(s);
      s.position = loop_start;
      if (!rewound) break;
    }
  }
  s.predictor0 = ch[0].predictor, s.index0 = int32_t(ch[0].index);
  s.predictor1 = ch[1].predictor, s.index1 = int32_t(ch[1].index);
  s.loop_predictor0 = saved[0].predictor, s.loop_index0 = int32_t(saved[0].index);
  s.loop_predictor1 = saved[1].predictor, s.loop_index1 = int32_t(saved[1].index);
}

}  // namespace

PackedSoundHeader ReadPackedHeader(const uint8_t* b) {
  PackedSoundHeader h;
  h.method = LoadLe32(b);
  h.packed_length = LoadLe32(b + 4);
  h.unpacked_length = LoadLe32(b + 8);
  h.loop_start = LoadLe32(b + 12);
  h.predictor0 = int16_t(LoadLe16(b + 16));
  h.step_index = b[18];
  h.predictor1 = int16_t(LoadLe16(b + 20));
  return h;
}

void WritePackedHeader(const PackedSoundHeader& h, uint8_t* b) {
  std::memset(b, 0, kPackedHeaderSize);
  StoreLe32(b, h.method);
  StoreLe32(b + 4, h.packed_length);
  StoreLe32(b + 8, h.unpacked_length);
  StoreLe32(b + 12, h.loop_start);
  StoreLe16(b + 16, uint16_t(h.predictor0));
  b[18] = h.step_index;
  StoreLe16(b + 20, uint16_t(h.predictor1));
}

void AdpcmStreamStart(AdpcmStream& stream, const uint8_t* header24) {
  stream = AdpcmStream{};
  stream.header = ReadPackedHeader(header24);
}

void AdpcmDecodeMono(AdpcmStream& stream, int loop) { Decode<1>(stream, loop); }

void AdpcmDecodeStereo(AdpcmStream& stream, int loop) { Decode<2>(stream, loop); }
