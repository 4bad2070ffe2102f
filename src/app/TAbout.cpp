/*
 * Builds the About box and runs it through the modal seam. The texts are put together once in the
 * constructor; the two links are rich-text labels whose activation hands the address to the
 * desktop. OK and a mouse press that reaches the dialog both close it as accepted.
 */
#include "TAbout.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "ModalSeam.h"
#include "TTMApplicationPropManager.h"
#include "TVersionInfo.h"

namespace {
// Drops everything up to and including "://": found at position 5, the text from position 8 on is
// kept. An address without it comes back whole.
QString WithoutScheme(const QString& address) {
  const int pos = address.indexOf("://");
  return pos < 0 ? address : address.mid(pos + 3);
}
}  // namespace

TAbout::TAbout(const QString& supportAddress, const QString& homePage, QWidget* owner) : QDialog(owner) {
  setWindowTitle(tr("About %1").arg(QString::fromStdString(TTMApplicationPropManager::GetApplicationTitle())));
  auto* layout = new QHBoxLayout(this);
  auto* icon = new QLabel(this);
  icon->setPixmap(QApplication::windowIcon().pixmap(64, 64));
  icon->setAlignment(Qt::AlignTop);
  layout->addWidget(icon);
  auto* column = new QVBoxLayout();
  auto* title = new QLabel("<b>" + QString::fromStdString(TTMApplicationPropManager::GetApplicationTitle()).toHtmlEscaped() + "</b>", this);
  QFont f = title->font();
  f.setPointSizeF(f.pointSizeF() * 1.5);
  title->setFont(f);
  column->addWidget(title);
  const TVersionInfo info;
  FVersion = new QLabel(TVersionInfo::VersionLine(info.FileVersion(), info.Comments()), this);
  FVersion->setObjectName("VersionLine");
  column->addWidget(FVersion);
  // The address is written twice with different escaping: percent-encoded in the link, where "@"
  // and "." stay readable, and HTML-escaped in the visible text, so that special characters cannot
  // break the markup.
  auto* support = new QLabel(QString("<a href=\"mailto:%1\">%2</a>")
                                 .arg(QString(QUrl::toPercentEncoding(supportAddress, "@.")), supportAddress.toHtmlEscaped()),
                             this);
  support->setObjectName("SupportLink");
  connect(support, &QLabel::linkActivated, this, [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
  column->addWidget(support);
  // The scheme is cut off so that the label shows the bare address and the link gets https,
  // whatever scheme was passed in.
  const QString host = WithoutScheme(homePage);
  auto* home = new QLabel(QString("<a href=\"https://%1\">%2</a>").arg(host.toHtmlEscaped(), host.toHtmlEscaped()), this);
  home->setObjectName("HomePageLink");
  connect(home, &QLabel::linkActivated, this, [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
  column->addWidget(home);
  column->addStretch(1);
  auto* ok = new QPushButton(tr("&Ok"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(ok);
  column->addLayout(buttons);
  layout->addLayout(column, 1);
}

QString TAbout::VersionText() const { return FVersion->text(); }

// Closing before the base class sees the event is possible because accept() only hides the dialog;
// the object is still there for the second call.
void TAbout::mousePressEvent(QMouseEvent* event) {
  accept();
  QDialog::mousePressEvent(event);
}

void ShowAbout(QWidget* owner, const QString& supportAddress, const QString& homePage) {
  TAbout dialog(supportAddress, homePage, owner);
  ModalSeam::Exec(dialog);
}
