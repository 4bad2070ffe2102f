#pragma once
// One libcurl easy handle driven through a multi handle, so that a transfer
// never blocks the user interface for more than 50 ms and consecutive
// transfers share one connection (the multi handle keeps it open).
#include <curl/curl.h>

#include <functional>
#include <stdexcept>
#include <string>

// A failed transfer; the text is what the user is shown.
class ETransferError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TCurlSession {
 public:
  TCurlSession();
  ~TCurlSession();  // closes the connection (QUIT) if one is open
  TCurlSession(const TCurlSession&) = delete;
  TCurlSession& operator=(const TCurlSession&) = delete;

  CURL* Easy() const { return FEasy; }
  // Called while waiting on the network, at least every 50 ms.
  void SetIdle(std::function<void()> idle) { FIdle = std::move(idle); }
  // Called (from the transfer loop, never inside libcurl) once libcurl has
  // made a connection.
  void SetOnConnected(std::function<void()> handler) { FOnConnected = std::move(handler); }

  // Runs the transfer set up on Easy(). Throws ETransferError with the
  // server's refusal when there was one, otherwise with libcurl's message.
  void Perform();
  // Closes the connection now (sending QUIT); the handle stays usable.
  void Close();
  bool IsConnected() const { return FConnected; }
  // The last reply line the server sent.
  const std::string& LastReply() const { return FLastReply; }
  // The verb of the last command sent before a failure ("RCPT", "MAIL", ...).
  const std::string& LastCommand() const { return FLastCommand; }

 private:
  static int Debug(CURL* handle, curl_infotype type, char* data, size_t size, void* self);
  void ResetMulti();

  CURLM* FMulti = nullptr;
  CURL* FEasy = nullptr;
  char FError[CURL_ERROR_SIZE] = {};
  std::string FLastReply;
  std::string FLastCommand;
  bool FConnected = false;
  bool FQuitting = false;
  bool FConnectedNews = false;
  std::function<void()> FIdle;
  std::function<void()> FOnConnected;
};
