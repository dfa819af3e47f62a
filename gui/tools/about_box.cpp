/*
 * Builds the about dialog: the program icon on the left, a read-only text on the right, and a
 * centred OK button below. The text comes from aboutText applied to currentAboutFacts, which gets
 * the compiler's build date and time. showAboutBox runs the dialog modally on the stack, so it is
 * destroyed when exec returns.
 */
#include "gui/tools/about_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/qt_text.h"
#include "gui/tools/program_art.h"
#include "tools/about.h"

namespace selin::gui {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent), text_(new QPlainTextEdit(this)) {
  setWindowTitle(uiText(2400));
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("programIcon"));
  // The icon is drawn at 48 x 48, one of the sizes programIcon provides.
  icon->setPixmap(programIcon().pixmap(48, 48));
  icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  text_->setObjectName(QStringLiteral("aboutText"));
  text_->setReadOnly(true);
  text_->setFrameStyle(QFrame::NoFrame);
  // A tab stop of 24 pixels lines up tab-separated columns in the about text.
  text_->setTabStopDistance(24);
  // __DATE__ and __TIME__ give the moment this file was compiled, not the run time.
  text_->setPlainText(fromUtf8(aboutText(currentAboutFacts(__DATE__, __TIME__))));
  text_->setMinimumSize(430, 200);
  auto* ok = new QPushButton(uiText(2420), this);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  // Stretch factor 1 gives all extra width to the text, leaving the icon at its own size.
  top->addWidget(text_, 1);
  auto* buttons = new QHBoxLayout;
  // Stretches on both sides centre the OK button.
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
}

void AboutBox::mousePressEvent(QMouseEvent* event) { event->accept(); }

void showAboutBox(QWidget* parent) {
  AboutBox box(parent);
  box.exec();
}

}  // namespace selin::gui
