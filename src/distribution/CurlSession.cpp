#include "CurlSession.h"

#include <cctype>

#include "Translate.h"

namespace {
struct TCurlGlobal {
  TCurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

void InitOnce() { static TCurlGlobal global; }

std::string Chomp(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}
}  // namespace

TCurlSession::TCurlSession() {
  InitOnce();
  FMulti = curl_multi_init();
  FEasy = curl_easy_init();
  if (!FMulti || !FEasy) throw ETransferError(PlTr("Distribution", "Cannot initialise the network library."));
  curl_easy_setopt(FEasy, CURLOPT_ERRORBUFFER, FError);
  curl_easy_setopt(FEasy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(FEasy, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(FEasy, CURLOPT_DEBUGFUNCTION, &TCurlSession::Debug);
  curl_easy_setopt(FEasy, CURLOPT_DEBUGDATA, this);
}

TCurlSession::~TCurlSession() {
  Close();
  if (FEasy) curl_easy_cleanup(FEasy);
}

void TCurlSession::ResetMulti() {
  if (FMulti) curl_multi_cleanup(FMulti);
  FMulti = curl_multi_init();
}

void TCurlSession::Close() {
  // Cleaning up the multi handle closes its cached connection politely.
  if (FMulti) {
    curl_multi_cleanup(FMulti);
    FMulti = nullptr;
  }
  FConnected = false;
}

int TCurlSession::Debug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
  auto* s = static_cast<TCurlSession*>(self);
  if (type == CURLINFO_HEADER_OUT) {
    // Replies to the farewell say nothing about what went wrong before it.
    if (size >= 4 && std::string(data, 4) == "QUIT") s->FQuitting = true;
    if (!s->FQuitting) {
      const std::string line(data, size);
      s->FLastCommand = line.substr(0, line.find_first_of(" \r\n"));
    }
  } else if (type == CURLINFO_HEADER_IN && !s->FQuitting) {
    // Server replies of SMTP and FTP; keep the last line.
    std::string text(data, size);
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      std::string line = Chomp(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (!line.empty()) s->FLastReply = line;
      if (end == std::string::npos) break;
      start = end + 1;
    }
  } else if (type == CURLINFO_TEXT) {
    std::string text(data, size);
    if (text.rfind("Connected to ", 0) == 0) {
      // Announced from the transfer loop: nothing of the interface runs
      // inside a libcurl callback.
      s->FConnected = true;
      s->FConnectedNews = true;
    } else if (text.rfind("Closing connection", 0) == 0 || text.find("Connection died") != std::string::npos) {
      s->FConnected = false;
    }
  }
  return 0;
}

void TCurlSession::Perform() {
  if (!FMulti) FMulti = curl_multi_init();
  FError[0] = 0;
  FLastReply.clear();
  FLastCommand.clear();
  FQuitting = false;
  CURLMcode mc = curl_multi_add_handle(FMulti, FEasy);
  if (mc != CURLM_OK) throw ETransferError(curl_multi_strerror(mc));
  CURLcode result = CURLE_OK;
  for (;;) {
    int running = 0;
    mc = curl_multi_perform(FMulti, &running);
    if (mc != CURLM_OK) {
      curl_multi_remove_handle(FMulti, FEasy);
      throw ETransferError(curl_multi_strerror(mc));
    }
    if (FConnectedNews) {
      FConnectedNews = false;
      if (FOnConnected) FOnConnected();
    }
    if (running == 0) break;
    if (FIdle) FIdle();
    curl_multi_poll(FMulti, nullptr, 0, 50, nullptr);
  }
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(FMulti, &left)) {
    if (msg->msg == CURLMSG_DONE && msg->easy_handle == FEasy) result = msg->data.result;
  }
  std::string text;
  if (result != CURLE_OK) {
    // Taken before the handle leaves the multi handle: closing a failed
    // connection sends QUIT, whose reply would hide the server's refusal.
    // The server's own refusal says most; network failures have only libcurl's text.
    const bool refused = FLastReply.size() >= 3 && (FLastReply[0] == '4' || FLastReply[0] == '5') &&
                         std::isdigit(uint8_t(FLastReply[1])) && std::isdigit(uint8_t(FLastReply[2]));
    text = refused ? FLastReply : (FError[0] ? Chomp(FError) : curl_easy_strerror(result));
    if (result == CURLE_USE_SSL_FAILED) {
      text = PlTrArgs(
          PlTr("Distribution", "The server offers no encrypted connection; the password is not sent in the clear (%1)"),
          {text});
    }
  }
  curl_multi_remove_handle(FMulti, FEasy);
  if (result != CURLE_OK) {
    FConnected = false;
    // A failed transfer leaves no half-open connection behind.
    ResetMulti();
    throw ETransferError(text);
  }
}
