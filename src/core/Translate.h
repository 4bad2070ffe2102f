#pragma once
// Texts the user reads, in the user's language. The core marks each text with
// its context, PlTr("Context", "Text"), which the catalogue tool (lupdate, run
// with -tr-function-alias translate+=PlTr) collects; the GUI installs a
// translator backed by its catalogues. Without one, every text is its English
// source, as the command-line tool and the tests see it.
#include <initializer_list>
#include <string>

using TTranslator = std::string (*)(const char* context, const char* source);

namespace Translation {
// Installs the translator; nullptr restores the English sources.
void Install(TTranslator translator);

// While one lives, PlTr gives the English sources on this thread, whatever
// translator is installed: for texts another part of the program reads back
// (the import warnings team sync parses for their line numbers).
class TSourceTexts {
 public:
  TSourceTexts();
  ~TSourceTexts();
  TSourceTexts(const TSourceTexts&) = delete;
  TSourceTexts& operator=(const TSourceTexts&) = delete;

 private:
  bool FPrevious;
};
}  // namespace Translation

// The text in the user's language.
std::string PlTr(const char* context, const char* source);

// Puts the arguments in place of %1 … %9 of a (translated) template, so a
// translation may order them as its language needs. "%%" is a single "%".
std::string PlTrArgs(const std::string& pattern, std::initializer_list<std::string> args);
