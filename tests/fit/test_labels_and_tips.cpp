// Every window shows its labels and tool tips through the window layer: each label is a ui::Label
// and each tool tip was set by ui::SetToolTip, so that none relies on the application's guard of
// plain text.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>

#include "dictionary/frm_numerology_dictionary_main.h"
#include "dictionary/web_view_loader.h"
#include "fit/all_windows.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/plain_text.h"

namespace {
// A tool button's tip that Qt made from its action's caption.
bool TipOfItsCaption(const QWidget* widget) {
  auto* button = qobject_cast<const QToolButton*>(widget);
  const QAction* action = button ? button->defaultAction() : nullptr;
  return action && button->toolTip() == action->toolTip() && action->toolTip() == QString(action->text()).remove(u'&');
}

// The tool tips of a view's items and header sections.
QStringList ItemTips(const QAbstractItemView* view) {
  QStringList tips;
  const QAbstractItemModel* model = view->model();
  if (!model) return tips;
  if (auto* header = qobject_cast<const QHeaderView*>(view)) {
    for (int section = 0; section < header->count(); ++section)
      tips << model->headerData(section, header->orientation(), Qt::ToolTipRole).toString();
  } else {
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
      for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
        tips << model->index(row, column, view->rootIndex()).data(Qt::ToolTipRole).toString();
  }
  tips.removeAll(QString());
  return tips;
}

// What of every loaded window goes around the window layer, one line each.
QStringList AroundTheWindowLayer() {
  QStringList found;
  for (ui::Form* form : ui::Form::LoadedForms()) {
    if (!form->IsLoaded()) continue;
    for (QWidget* w : form->window()->findChildren<QWidget*>()) {
      const QString who = QStringLiteral("%1: %2 \"%3\"")
                              .arg(form->className(), QString::fromLatin1(w->metaObject()->className()), w->objectName());
      if (qobject_cast<QLabel*>(w) && !qobject_cast<ui::Label*>(w)) found << who + QStringLiteral(", a QLabel");
      if (!ui::ToolTipSetPlain(w) && !TipOfItsCaption(w))
        found << who + QStringLiteral(", the tool tip \"%1\" set without ui::SetToolTip").arg(w->toolTip());
      if (auto* view = qobject_cast<QAbstractItemView*>(w))
        for (const QString& tip : ItemTips(view)) found << who + QStringLiteral(", an item's tool tip \"%1\"").arg(tip);
    }
  }
  return found;
}

class LabelsAndTips : public fittest::AllWindowsTest, public ::testing::WithParamInterface<fittest::Scenario> {};
class DictionaryLabelsAndTips : public fittest::AllWindowsTest {};

// A browser plugin that cannot make its view.
class NoWebView : public dicttest::FakeWebViewFactory {
 public:
  IWebView* CreateWebView(QWidget*) override { return nullptr; }
};
}  // namespace

TEST_P(LabelsAndTips, EveryLabelAndToolTipIsTheWindowLayers) {
  ui::Form& form = GetParam().open();
  ASSERT_TRUE(form.IsVisible()) << qztest::seams().lastPrompt().toStdString();
  const QStringList found = AroundTheWindowLayer();
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, LabelsAndTips, ::testing::ValuesIn(fittest::Scenarios()),
                         [](const ::testing::TestParamInfo<fittest::Scenario>& info) { return std::string(info.param.name); });

// The dictionary's web view window shows a notice without a connection, and a message in the
// browser's place when the browser cannot be made.
TEST_F(DictionaryLabelsAndTips, WithoutAConnectionOrABrowser) {
  NoWebView none;
  dictionary::SetWebViewFactory(&none);
  connected = false;
  fittest::launch(shell::Tool::Dictionary);
  frmNumerologyDictionaryMain& web = frmNumerologyDictionaryMain::instance();
  ASSERT_TRUE(web.IsVisible());
  EXPECT_TRUE(web.control<QLabel>("lblCaption")->isVisibleTo(web.window()));
  int messages = 0;
  for (const QLabel* label : web.window()->findChildren<QLabel*>())
    messages += label->text().startsWith(QStringLiteral("The web view could not be started."));
  EXPECT_EQ(messages, 1);
  const QStringList found = AroundTheWindowLayer();
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}
