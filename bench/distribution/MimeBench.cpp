// Building the bytes of a to-do list message: a 200-task HTML page as the
// body (plain and with non-ASCII text, which goes quoted-printable) and a
// 100 KB CSV attachment.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "MimeMessage.h"
#include "TempFiles.h"

namespace {
// The flag changes only the cell text, so both variants have the same structure: 8 opening lines,
// 200 rows of 62 lines (two row tags and 20 cells of three lines) and 2 closing lines, 12 410 in
// all.
std::vector<std::string> Page(bool nonAscii) {
  std::vector<std::string> lines = {"<html>", "<head>", "<title>", "To Do List for 'Ann'", "</title>", "</head>",
                                    "<body>", "<table border=\"1\">"};
  for (int i = 0; i < 200; ++i) {
    lines.push_back("<tr>");
    for (int c = 0; c < 20; ++c) {
      lines.push_back("<td align=\"center\">");
      lines.push_back(nonAscii ? "Aufgabe für Jürgen " + std::to_string(i) : "Task number " + std::to_string(i));
      lines.push_back("</td>");
    }
    lines.push_back("</tr>");
  }
  lines.push_back("</table>");
  lines.push_back("</body></html>");
  return lines;
}

void BuildMessage(benchmark::State& state) {
  const bool nonAscii = state.range(0) != 0;
  TTempFile csv(".csv");
  {
    // The stream lives only in this block, so its destructor has flushed and closed the file
    // before the mail refers to it by path.
    std::ofstream out(csv.Path(), std::ios::binary);
    for (int i = 0; i < 1000; ++i) out << "\"" << i << "\",\"Task number " << i << "\",\"Normal\",\"03/02/2026\"\r";
  }
  TOutgoingMail mail;
  mail.SenderName = "Plan Desk";
  mail.SenderEMail = "desk@example.org";
  mail.Recipient = "ann@example.org";
  mail.Subject = nonAscii ? "Aufgaben für Jürgen" : "To Do List for 'Ann'";
  mail.Body = Page(nonAscii);
  mail.Html = true;
  mail.AttachmentPath = csv.Path();
  size_t bytes = 0;
  // Page, subject and attachment are made before the loop, so only Build is timed. The input stays
  // the same, so the size kept from the last run can stand for each run in the throughput below.
  for (auto _ : state) {
    const std::string message = MimeMessage::Build(mail);
    bytes = message.size();
    benchmark::DoNotOptimize(message.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["message_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BuildMessage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}  // namespace
