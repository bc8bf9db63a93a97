// The keyed record manager the accounts-payable packages keep their vendor
// masters in, reached through one call with an operation code, a position
// block, a data buffer, a key buffer and a key number, and answering with a
// status code (0 done).
//
// A record manager file is a file of fixed-length records with up to 24
// keys, each made of one or more segments (position and length in the
// record, text or binary, unique or with duplicates). The records are kept
// in an SQLite database at the file's path: one table of records, one index
// per key, so that ordered walks, transactions and crash safety come from
// the engine. A program killed at any point leaves the file as it was
// before the unfinished write.
#pragma once
#include <array>
#include <string>

namespace qx::recman {

namespace op {
constexpr int kOpen = 0, kClose = 1, kInsert = 2, kUpdate = 3, kDelete = 4, kGetEqual = 5,
              kGetNext = 6, kGetPrevious = 7, kGetGreater = 8, kGetGreaterOrEqual = 9,
              kGetLess = 10, kGetLessOrEqual = 11, kGetLowest = 12, kGetHighest = 13,
              kCreate = 14, kStat = 15, kBeginTransaction = 19, kEndTransaction = 20,
              kAbortTransaction = 21, kReset = 28;
}  // namespace op

namespace status {
constexpr int kOk = 0;
constexpr int kInvalidOperation = 1;
constexpr int kIoError = 2;
constexpr int kFileNotOpen = 3;
constexpr int kKeyNotFound = 4;
constexpr int kDuplicateKey = 5;
constexpr int kInvalidKeyNumber = 6;
constexpr int kInvalidPositioning = 8;  // update or delete without a current record
constexpr int kEndOfFile = 9;
constexpr int kKeyNotModifiable = 10;
constexpr int kInvalidFileName = 11;
constexpr int kFileNotFound = 12;
constexpr int kDiskFull = 18;
constexpr int kDataBufferTooShort = 22;
constexpr int kCreateIoError = 25;
constexpr int kBadKeyCount = 26;
constexpr int kBadKeyPosition = 27;
constexpr int kBadRecordLength = 28;
constexpr int kBadKeyLength = 29;
constexpr int kNotARecordFile = 30;
constexpr int kTransactionActive = 37;
constexpr int kNoTransaction = 39;
constexpr int kAccessDenied = 46;
constexpr int kFileExists = 59;
constexpr int kFileLocked = 85;
}  // namespace status

// Open modes (the key number of an open).
constexpr int kOpenNormal = 0;
constexpr int kOpenAccelerated = -1;  // faster writes; safe against a killed program, not a power cut
constexpr int kOpenReadOnly = -2;

// Key flags of the file definition and of stat.
constexpr int kKeyDuplicates = 1, kKeyModifiable = 2, kKeyBinary = 4, kKeySegmented = 16;

constexpr std::size_t kPositionBlockSize = 128;
using PositionBlock = std::array<char, kPositionBlockSize>;

// One record-manager operation.
//
// open:   key = file name, key_number = open mode; the block then names the file.
// create: key = file name, data = the file definition (16-byte header: record
//         length, page size, number of keys, file flags at offset 10; then 16
//         bytes per key segment: position, length, flags; 2-byte little-endian
//         integers); key_number -1 refuses a file that exists (59).
// gets:   key_number is the key (0-based); get equal, greater (or equal), less
//         (or equal) take the key value in `key`; next and previous go on from
//         the current record in that key's order, whichever key it was found
//         by. A found record is copied into data (data_length its length) and
//         its key value into key.
// insert, update: data holds the record (data_length bytes, the record
//         length); update and delete act on the current record.
// stat:   data receives the header (record count, 4 bytes, at offset 6) and
//         one 16-byte block per segment (unique values, 4 bytes, at offset 6).
// begin, end, abort transaction: over every file the program has open; at
//         the end each file commits on its own, one after the other, so a
//         program killed between two files' commits leaves the first one
//         committed (the suite writes one file at a time).
// reset:  aborts the transaction and closes every file.
int RecordManagerCall(int operation, PositionBlock& block, std::string& data, int& data_length,
                      std::string& key, int key_number);

}  // namespace qx::recman
