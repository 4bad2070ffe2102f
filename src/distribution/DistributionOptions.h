#pragma once
// What the SMTP and FTP clients are given: read from the application settings
// and the credential store right before each sending or publication.
#include <string>

// How the SMTP client authenticates ("Type" of the SMTP settings).
enum class TSmtpAuth { None = 0, UserPassword = 1 };

struct TSmtpOptions {
  std::string Host;
  int Port = 25;
  // TLS from the first byte (always so on port 465); otherwise STARTTLS
  // whenever the server offers it.
  bool ImplicitTls = false;
  TSmtpAuth Auth = TSmtpAuth::UserPassword;
  // Lets the password go to a server that offers no encryption (a plain
  // server on a trusted network): it then crosses the network in the clear.
  bool AllowPlainPassword = false;
  std::string User;
  std::string Password;
  std::string SenderName;
  std::string SenderEMail;
  // Certificates to trust instead of the system store (a private CA); empty
  // for the system store.
  std::string CaFile;
  int ConnectTimeoutSeconds = 30;
  int ResponseTimeoutSeconds = 60;
};

// FTP proxy kinds, numbered as the settings file stores them.
enum class TFtpProxyKind {
  None = 0,
  UserSite = 1,     // USER user@site
  Site = 2,         // SITE site
  Open = 3,         // OPEN site
  UserPass = 4,     // USER user@proxyuser@site, PASS pass@proxypass
  Transparent = 5,  // the proxy intercepts a plain log-in
  HttpProxy = 6,    // HTTP CONNECT tunnel
};

struct TFtpProxyOptions {
  bool Using = false;
  std::string Host;
  int Port = 0;
  std::string User;
  std::string Password;
  TFtpProxyKind Kind = TFtpProxyKind::None;
};

struct TFtpOptions {
  // "host" or "host:port" (port 21 when none is given).
  std::string Host;
  std::string User;
  std::string Password;
  std::string Outdir;
  std::string HTTPAdress;
  bool SendNotify = false;
  TFtpProxyOptions Proxy;
  std::string CaFile;
  int ConnectTimeoutSeconds = 30;
  int ResponseTimeoutSeconds = 60;
};
