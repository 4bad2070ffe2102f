#pragma once
// A plain file as a stream, for CSV files: read from the start, or created
// (truncated) and written. Buffered; errors raise EReadError / EWriteError.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "Stream.h"

class TCSVFileStream : public TStream {
 public:
  // Raises EReadError when the file cannot be opened.
  static std::unique_ptr<TCSVFileStream> OpenRead(const std::filesystem::path& path);
  // Creates or truncates the file; raises EWriteError when it cannot.
  static std::unique_ptr<TCSVFileStream> Create(const std::filesystem::path& path);
  ~TCSVFileStream() override;
  TCSVFileStream(const TCSVFileStream&) = delete;
  TCSVFileStream& operator=(const TCSVFileStream&) = delete;

  size_t Read(void* buffer, size_t count) override;
  // Returns fewer bytes than asked when the file refuses them.
  size_t Write(const void* buffer, size_t count) override;
  uint64_t Position() const override { return FPosition; }
  void Seek(uint64_t position) override;
  uint64_t Size() const override;
  void SetSize(uint64_t size) override;
  // Flushes and closes; raises EWriteError when written bytes did not reach the file.
  void Close();

 private:
  TCSVFileStream(std::FILE* file, std::filesystem::path path, bool writing);

  std::FILE* FFile;
  std::filesystem::path FPath;
  bool FWriting;
  bool FFailed = false;
  uint64_t FPosition = 0;
};
