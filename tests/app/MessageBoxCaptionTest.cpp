// Message boxes that carry a caption of their own rather than the program's title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include "DistServers.h"
#include "EMailQueue.h"
#include "ModalSeam.h"
#include "TGuiPrompt.h"
#include "UserPrompt.h"

// Sends one queued mail to a loopback port meant to refuse the connection, and records the caption
// and icon of the box that reports the failure.
TEST(MessageBoxCaption, AFailedSendingShowsAnErrorBoxCaptionedError) {
  TGuiPrompt gui;
  Prompt::Install(&gui);
  QString caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  ModalSeam::SetResponder([&](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      caption = box->windowTitle();
      icon = box->icon();
    }
    return int(QMessageBox::Ok);
  });
  const int refused = FreeLoopbackPort();
  TEMailQueue queue([&] { return TSmtpOptions{.Host = "127.0.0.1", .Port = refused, .Auth = TSmtpAuth::None}; });
  queue.QueueEMail("text", "a@example.org", "", {"x"}, "s");
  queue.SendQueuedEMails();
  // The responder captures locals by reference and the installed prompt is a local too, so both
  // are withdrawn before the test ends.
  ModalSeam::SetResponder(nullptr);
  Prompt::Install(nullptr);
  EXPECT_EQ(caption, "Error");
  EXPECT_EQ(icon, QMessageBox::Critical);
}
