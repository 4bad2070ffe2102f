// When the sync sends a password: never over plain http, except to this
// machine or where the link allows it. Decided before any connection is made.
#include <gtest/gtest.h>

#include "HttpTransport.h"

namespace {
TEST(HttpPolicy, APasswordGoesOverPlainHttpOnlyToThisMachineOrWhenTheLinkAllowsIt) {
  struct TCase {
    const char* Url;
    bool Password, Allowed, Sends;
  } cases[] = {
      {"https://dav.example.org/cal/", true, false, true},
      {"HTTPS://dav.example.org/cal/", true, false, true},
      {"http://127.0.0.1:5232/alice/", true, false, true},
      {"http://127.0.0.2/alice/", true, false, true},
      {"http://localhost/alice/", true, false, true},
      {"http://LocalHost:80/alice/", true, false, true},
      {"http://[::1]:5232/alice/", true, false, true},
      {"http://dav.example.org/cal/", true, false, false},
      {"http://192.0.2.1/dav/", true, false, false},
      {"http://[2001:db8::1]/dav/", true, false, false},
      // Names that only look like this machine.
      {"http://127.0.0.1.example.org/dav/", true, false, false},
      {"http://127.example.org/dav/", true, false, false},
      {"http://localhost.example.org/dav/", true, false, false},
      {"http://127.0.0.1@dav.example.org/dav/", true, false, false},
      {"http://127.0.0.1:80@dav.example.org/dav/", true, false, false},
      // Allowed for the link, or no password to send.
      {"http://dav.example.org/cal/", true, true, true},
      {"http://dav.example.org/cal/", false, false, true},
  };
  for (const TCase& c : cases) {
    THttpOptions options;
    options.User = "alice";
    options.Password = c.Password ? "secret" : "";
    options.AllowPlainHttp = c.Allowed;
    if (c.Sends) {
      EXPECT_NO_THROW(Http::CheckSecure(c.Url, options)) << c.Url;
    } else {
      try {
        Http::CheckSecure(c.Url, options);
        ADD_FAILURE() << "a password would go in clear to " << c.Url;
      } catch (const EHttpError& e) {
        EXPECT_NE(std::string(e.what()).find("plain http"), std::string::npos) << e.what();
      }
    }
  }
  // Only http and https, whatever the password.
  for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "127.0.0.1/alice/"})
    EXPECT_THROW(Http::CheckSecure(url, THttpOptions{}), EHttpError) << url;
}

TEST(HttpPolicy, ATransportRefusesBeforeItConnects) {
  // Nothing listens at 192.0.2.1 (a documentation address); the refusal comes
  // first, so no request leaves this machine.
  THttpOptions options;
  options.Password = "secret";
  std::unique_ptr<IHttpTransport> http = MakeCurlTransport(options);
  THttpRequest request;
  request.Url = "http://192.0.2.1/dav/";
  try {
    http->Send(request);
    ADD_FAILURE() << "sent";
  } catch (const EUnreachable&) {
    ADD_FAILURE() << "it tried to connect";
  } catch (const EHttpError& e) {
    EXPECT_NE(std::string(e.what()).find("plain http"), std::string::npos) << e.what();
  }
  EXPECT_EQ(http->RequestCount(), 0);
}
}  // namespace
