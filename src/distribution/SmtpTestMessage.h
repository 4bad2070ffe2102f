#pragma once
// The test message of the SMTP settings: sent from the sender's address to
// that same address alone (a blind copy), so a user can check host, port and
// log-in before any to-do list goes out.
#include <functional>
#include <string>

#include "DistributionOptions.h"

namespace SmtpTestMessage {
// The message's bytes: From and Sender are the sender of `options`, no visible
// recipient, the subject "Subject" and the body "Test Message".
std::string Build(const TSmtpOptions& options);
// Connects, sends the message and disconnects. Returns "OK", or the error's
// message when anything failed (the connection is closed then). `status`
// receives the client's status texts while it works.
std::string Send(const TSmtpOptions& options, const std::function<void(const std::string&)>& status,
                 const std::function<void()>& idle = {});
}  // namespace SmtpTestMessage
