// The programs' layer over the record manager: one call routine taking an
// operation by name, the current file description, one position block and
// one record buffer per file number, the error screen and closing every
// file.
//
//   CurrentFile() = {2, path, 505, {{2, 7, 'A', 'U'}, {10, 30, 'A', 'D'}}};
//   std::string key;
//   int code = 0, status = 0;
//   BTCALL(key, 1, "open", code, status);
//   BTCALL(key, 1, "get low", code, status);   // RecordBuffer(2) holds it
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qx::recman {

struct KeyDescription {
  int position = 1;        // 1-based byte position in the record
  int length = 1;
  char type = 'A';         // 'A' text, 'N' binary
  char duplicates = 'U';   // 'U' unique, 'D' duplicates allowed
  bool segment = false;    // another segment of the same key follows
};

// Set by the caller before "open"; one description is current at a time.
struct FileDescription {
  int file_number = 1;     // 1-10: the position block and record buffer
  std::string file_name;   // full path of the record manager file
  int record_length = 0;
  std::vector<KeyDescription> keys;  // used only to create the file
};

FileDescription& CurrentFile();

// The record buffer of a file number, sized to the record length at open.
std::string& RecordBuffer(int file_number);
// Set after a successful open, cleared by a successful close.
bool IsOpen(int file_number);

// The operation code of an operation text (999 when none matches); for an
// open, *open_mode is -1 when the text also holds "speed", else 0.
constexpr int kNoOperation = 999;
int OperationCode(std::string_view text, int* open_mode = nullptr);

// The file definition of a file: the 16-byte header and one 16-byte
// block per key segment (flags: modifiable, duplicates, binary, segmented).
std::string FileDefinition(int record_length, std::span<const KeyDescription> keys);

// One operation on the current file. key_number is 1-based as the caller
// sees it; key_text is the key value for get equal, greater and less (and
// receives the found record's key value), ignored otherwise. A file that does
// not exist is created from the description when it is opened (once).
void BTCALL(std::string& key_text, int key_number, std::string_view operation, int& code,
            int& status);

// Closes every open file number (1-10).
void BTCLOSEALL();

// The error screen: the status's text from "bterrors.dat" in the current
// directory, the operation and the status; any key, then every file is
// closed and the main menu starts.
[[noreturn]] void BTERROR(int status, int code);
// The text "bterrors.dat" (or `path`) gives a status: the line with that
// number, "Not Found" at the 99 line, empty when the file is missing, empty
// or ends without either.
std::string BtErrorText(int status, const std::string& path = "bterrors.dat");
// The line BTERROR centres on row 10.
std::string BtErrorLine(int status, int code, const std::string& text);

// Forgets every file description, block and buffer: a new program run.
void ResetRecordManagerLayer();

}  // namespace qx::recman
