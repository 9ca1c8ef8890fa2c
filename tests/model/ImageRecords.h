#pragma once
// The records of the data set and of the controller image as byte ranges, so tests can fill,
// snapshot and compare them whole.

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace kvtest {

struct RecordRange {
    const char* name;
    void* data;
    std::size_t size;
};

// The fixed records of the data set, without SigGrpStM (the editors' comparison copy).
const std::vector<RecordRange>& dataSetRecords();

// Every record of the controller image, the send copies included.
const std::vector<RecordRange>& imageRecords();

void fillRandom(const std::vector<RecordRange>& records, std::mt19937& random);
void fillBytes(const std::vector<RecordRange>& records, uint8_t byte);

// A byte copy of every record of a list.
using Snapshot = std::vector<std::vector<uint8_t>>;
Snapshot snapshot(const std::vector<RecordRange>& records);

} // namespace kvtest
