#include "CSVFileStream.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "Errors.h"
#include "Translate.h"

namespace {
constexpr size_t BufferSize = 256 * 1024;

std::string Reason() { return std::strerror(errno); }
}  // namespace

TCSVFileStream::TCSVFileStream(std::FILE* file, std::filesystem::path path, bool writing)
    : FFile(file), FPath(std::move(path)), FWriting(writing) {
  // setvbuf must come before any other operation on the file, so the constructor is the place for
  // it.
  std::setvbuf(FFile, nullptr, _IOFBF, BufferSize);
}

TCSVFileStream::~TCSVFileStream() {
  if (FFile) std::fclose(FFile);
}

std::unique_ptr<TCSVFileStream> TCSVFileStream::OpenRead(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    throw EReadError(PlTrArgs(PlTr("CSVFileStream", "Cannot open '%1': it is a folder"), {path.string()}));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) throw EReadError(PlTrArgs(PlTr("CSVFileStream", "Cannot open '%1': %2"), {path.string(), Reason()}));
  return std::unique_ptr<TCSVFileStream>(new TCSVFileStream(file, path, false));
}

std::unique_ptr<TCSVFileStream> TCSVFileStream::Create(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw EWriteError(PlTrArgs(PlTr("CSVFileStream", "Cannot create '%1': %2"), {path.string(), Reason()}));
  return std::unique_ptr<TCSVFileStream>(new TCSVFileStream(file, path, true));
}

size_t TCSVFileStream::Read(void* buffer, size_t count) {
  if (!FFile || FWriting) return 0;
  const size_t got = std::fread(buffer, 1, count, FFile);
  if (got < count && std::ferror(FFile)) throw EReadError(PlTrArgs(PlTr("CSVFileStream", "Cannot read '%1': %2"), {FPath.string(), Reason()}));
  FPosition += got;
  return got;
}

size_t TCSVFileStream::Write(const void* buffer, size_t count) {
  if (!FFile || !FWriting || FFailed) return 0;
  const size_t put = std::fwrite(buffer, 1, count, FFile);
  // The flag stays set, so later writes return 0 and no data follows the gap.
  if (put < count) FFailed = true;
  FPosition += put;
  return put;
}

void TCSVFileStream::Seek(uint64_t position) {
  if (FFile && std::fseek(FFile, static_cast<long>(position), SEEK_SET) == 0) FPosition = position;
}

uint64_t TCSVFileStream::Size() const {
  std::error_code ec;
  const auto size = std::filesystem::file_size(FPath, ec);
  return ec ? FPosition : static_cast<uint64_t>(size);
}

void TCSVFileStream::SetSize(uint64_t) {
  throw EWriteError(PlTr("CSVFileStream", "A CSV file cannot be resized"));
}

void TCSVFileStream::Close() {
  if (!FFile) return;
  std::FILE* file = FFile;
  FFile = nullptr;
  const bool flushed = std::fflush(file) == 0;
  const std::string reason = flushed ? std::string() : Reason();
  const bool closed = std::fclose(file) == 0;
  if (FWriting && (FFailed || !flushed || !closed))
    throw EWriteError(reason.empty() ? PlTrArgs(PlTr("CSVFileStream", "Cannot write '%1'"), {FPath.string()})
                                     : PlTrArgs(PlTr("CSVFileStream", "Cannot write '%1': %2"), {FPath.string(), reason}));
}
