/*
 * Measures how fast the sync decoders turn bytes into values and records, with plain memory copies
 * of the same bytes to compare against. Two benchmarks share a synthetic stream that is built once
 * in memory; the others take a file whose path comes from an environment variable, and stop with
 * an error when the variable is unset or the file gave no bytes. All report bytes processed, so
 * decoding and copying can be read on one throughput scale. The synthetic record is written and
 * read by two functions whose fields must match in type and order.
 */
#include "platform/core/FileManager.h"
#include "sync/encoding/DataDecoder.h"
#include "sync/encoding/DataEncoder.h"
#include "sync/files/MainFile.h"
#include "sync/records/WeekSessions.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {
constexpr std::int64_t streamSize = 8 << 20;

// One record of the mix that the data files hold: IDs and counts, versions,
// day codes, times, kinds, flags, timestamps and names.
void writeRecord(DataEncoder& encoder, std::int64_t n) {
    encoder.putInt(n % 200);
    encoder.putInt(n * 7919);
    encoder.putInt(-n);
    encoder.putInt64(n << 30);
    // The remainder is at most 0xFFFE, so the sum stays within 0x07E80000 to 0x07E8FFFE and the
    // upper half never changes.
    encoder.putUInt32(0x07E80000u + std::uint32_t(n % 0xFFFF));
    encoder.putInt16(std::int16_t(n % 1440));
    encoder.putInt8(std::int8_t(n % 19));
    encoder.putBool(n % 3 == 0);
    encoder.putDouble(7.5e8 + double(n) * 60.0);
    // Alternates plain ASCII with text holding a three-byte UTF-8 character, so string decoding
    // meets both.
    encoder.putString(n % 2 ? "Public Session" : "Freestyle \xE2\x80\x93 Junior & Senior");
    // Unsigned multiplication wraps around by definition, which spreads the values over the full
    // 64 bits.
    encoder.putUInt64(std::uint64_t(n) * 0x9E3779B97F4A7C15u);
}

// Must mirror writeRecord call for call. DoNotOptimize keeps the compiler from dropping reads
// whose results nobody uses.
void readRecord(DataDecoder& decoder) {
    benchmark::DoNotOptimize(decoder.getInt());
    benchmark::DoNotOptimize(decoder.getInt());
    benchmark::DoNotOptimize(decoder.getInt());
    benchmark::DoNotOptimize(decoder.getInt64());
    benchmark::DoNotOptimize(decoder.getUInt32());
    benchmark::DoNotOptimize(decoder.getInt16());
    benchmark::DoNotOptimize(decoder.getInt8());
    benchmark::DoNotOptimize(decoder.getBool());
    benchmark::DoNotOptimize(decoder.getDouble());
    benchmark::DoNotOptimize(decoder.getString());
    benchmark::DoNotOptimize(decoder.getUInt64());
}

// Sized up front so that building it never grows the buffer.
const platform::Data& stream() {
    static const platform::Data bytes = [] {
        DataEncoder encoder = DataEncoder::withCapacity(streamSize + 4096);
        // Stops after the first record that reaches the size, so the stream overshoots 8388608
        // bytes by less than one record; the extra 4096 bytes of capacity take that up.
        for (std::int64_t n = 0; encoder.byteCount() < streamSize; ++n)
            writeRecord(encoder, n);
        return encoder.data();
    }();
    return bytes;
}

void decodeMixedStream(benchmark::State& state) {
    DataDecoder decoder(stream());
    for (auto _ : state) {
        decoder.reset();
        while (decoder.bufferIndex() < decoder.byteCount())
            readRecord(decoder);
        // Looked at once per pass, which keeps the check out of the timed inner loop.
        if (decoder.failed()) state.SkipWithError("stream did not decode");
    }
    state.SetBytesProcessed(state.iterations() * decoder.byteCount());
}

void copyMixedStream(benchmark::State& state) {
    const platform::Data& source = stream();
    // Allocated before the loop, so only the copying is timed; copyFile, in contrast, allocates
    // inside it.
    platform::Data target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(source.size()));
}
// A published file named by an environment variable (bench/cold-sync.sh sets them), read once.
const platform::Data* publishedFile(const char* variable) {
    // Null means the variable is unset, while an unreadable file gives a pointer to empty data;
    // that is why callers test for both.
    const char* path = std::getenv(variable);
    if (!path) return nullptr;
    // Map elements stay where they are when others are added, so the returned pointers remain
    // valid.
    static std::map<std::string, platform::Data> files;
    if (!files.contains(variable))
        files[variable] = platform::FileManager::readFile(path).value_or(platform::Data{});
    return &files[variable];
}

// A plain copy of the file's bytes into a new block: what the decoders below are held against.
void copyFile(benchmark::State& state, const char* variable) {
    const platform::Data* file = publishedFile(variable);
    if (!file || file->empty()) return state.SkipWithError("no published file");
    for (auto _ : state) {
        platform::Data copy(file->begin(), file->end());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(file->size()));
}

// A weekly file's sessions as a store decodes them, the decoder's construction included.
void decodeWeeklyFile(benchmark::State& state) {
    const platform::Data* file = publishedFile("GLISSARA_WEEKLY_FILE");
    if (!file || file->empty()) return state.SkipWithError("no published file");
    for (auto _ : state) {
        DataDecoder decoder(*file);
        // Takes the leading date off first, because the sessions are decoded from where the
        // decoder then stands.
        decoder.getDouble();
        auto sessions = WeekSessions::decode(decoder, {});
        if (!sessions) return state.SkipWithError("the weekly file did not decode");
        benchmark::DoNotOptimize(sessions.get());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(file->size()));
}

// What a view pays on top when it asks a decoded week for its sessions: a handle to each.
void handOutWeeklySessions(benchmark::State& state) {
    const platform::Data* file = publishedFile("GLISSARA_WEEKLY_FILE");
    if (!file || file->empty()) return state.SkipWithError("no published file");
    // Decoding happens once, ahead of the loop, so the timing covers items() alone.
    DataDecoder decoder(*file);
    decoder.getDouble();
    const auto sessions = WeekSessions::decode(decoder, {});
    if (!sessions) return state.SkipWithError("the weekly file did not decode");
    for (auto _ : state) {
        auto items = sessions->items();
        benchmark::DoNotOptimize(items.data());
    }
    // No file bytes are read in the loop; the file's size is used so that the rate compares
    // directly with decodeWeeklyFile and the weekly copy.
    state.SetBytesProcessed(state.iterations() * std::int64_t(file->size()));
}

void decodeMainFile(benchmark::State& state) {
    const platform::Data* file = publishedFile("GLISSARA_MAIN_FILE");
    if (!file || file->empty()) return state.SkipWithError("no published file");
    for (auto _ : state) {
        auto decoded = MainFile::decode(*file);
        if (!decoded) return state.SkipWithError("the main file did not decode");
        benchmark::DoNotOptimize(decoded->venues.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(file->size()));
}

} // namespace

// One pass covers 8 MiB, hence milliseconds here and the library's default unit for the file
// benchmarks.
BENCHMARK(decodeMixedStream)->Unit(benchmark::kMillisecond);
BENCHMARK(copyMixedStream)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeWeeklyFile);
BENCHMARK_CAPTURE(copyFile, weekly, "GLISSARA_WEEKLY_FILE");
BENCHMARK(handOutWeeklySessions);
BENCHMARK(decodeMainFile);
BENCHMARK_CAPTURE(copyFile, main, "GLISSARA_MAIN_FILE");
