/*
 * Builds the new-file form and routes OK to the core. Dictionaries go through checkNewFileDialog
 * and createDictionaryFile with the working sort order; lexicons go through createLexiconFromForm
 * with the header items kept in form_. The type list decides which of the sort group and the
 * lexicon group is enabled. The item list selects which entry of form_.items the width, label and
 * attribute fields edit, and filling_ keeps the dialog's own refills from writing back into form_.
 * After a refused OK the name, title and code page as the core left them are shown back, and the
 * dialog stays open.
 */
#include "gui/dialogs/new_file_dialog.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/dialogs/ok_cancel_row.h"
#include "gui/qt_text.h"
#include "gui/widget_names.h"
#include "resources/strings.h"

namespace selin::gui {

namespace {

// The number a field starts with ("%d"), or nothing.
std::optional<int> leadingNumber(const QString& text) {
  // The result depends only on whether parseNumber succeeds on the UTF-8 text; pos is not used
  // afterwards, and the caller keeps its previous value or falls back to a default on nullopt.
  size_t pos = 0;
  int32_t value = 0;
  if (!parseNumber(toUtf8(text), pos, value)) return std::nullopt;
  return value;
}

}  // namespace

// All controls are created before any signal is connected, and the handlers are then called once
// by hand. The dialog therefore starts with standard width 30 and the width field locked, the
// first type's extension and groups, the standard order and no header items.
NewFileDialog::NewFileDialog(AppState& state, Ui& ui, QWidget* parent)
    : QDialog(parent), state_(state), ui_(ui) {
  setWindowTitle(uiText(2500));
  type_ = new QComboBox(this);
  withName(type_, "typeList");
  // A type's position in this list is the type passed to typeChanged and stored in
  // NewFileFields::type, so the order of these ids must follow the core's type numbering.
  for (int id : {2084, 2085, 2086}) type_->addItem(uiText(id));
  name_ = new QLineEdit(this);
  withName(name_, "nameField");
  extension_ = new QLabel(this);
  withName(extension_, "extensionLabel");
  title_ = new QLineEdit(this);
  withName(title_, "titleField");
  title_->setMinimumWidth(260);
  // Starts as "238"; currentCodePage reads this field for every Latin conversion of the title and
  // the item labels.
  codePage_ = new QLineEdit(QStringLiteral("238"), this);
  withName(codePage_, "codePageField");
  codePage_->setMaximumWidth(60);

  auto* widthGroup = new QGroupBox(named("dlg2500.word_width"), this);
  standardWidth_ = new QRadioButton(uiText(2512), widthGroup);
  withName(standardWidth_, "standardWidthRadio");
  customWidth_ = new QRadioButton(uiText(2514), widthGroup);
  withName(customWidth_, "customWidthRadio");
  width_ = new QLineEdit(QStringLiteral("30"), widthGroup);
  withName(width_, "widthField");
  width_->setMaximumWidth(60);
  auto* widthLayout = new QGridLayout(widthGroup);
  widthLayout->addWidget(standardWidth_, 0, 0, 1, 2);
  widthLayout->addWidget(customWidth_, 1, 0);
  widthLayout->addWidget(width_, 1, 1);

  sortGroup_ = new QGroupBox(named("dlg2500.sort_order"), this);
  standardOrder_ = new QRadioButton(uiText(2520), sortGroup_);
  withName(standardOrder_, "standardOrderRadio");
  customOrder_ = new QRadioButton(uiText(2522), sortGroup_);
  withName(customOrder_, "customOrderRadio");
  auto* sortLayout = new QVBoxLayout(sortGroup_);
  sortLayout->addWidget(standardOrder_);
  sortLayout->addWidget(customOrder_);

  lexiconGroup_ = new QGroupBox(uiText(2086), this);
  itemCount_ = new QComboBox(lexiconGroup_);
  withName(itemCount_, "itemCountList");
  // Lists the counts 0 through lex::kMaxItems, so each entry's index equals its count and
  // itemCountChanged can take the index as it comes.
  for (int n = 0; n <= lex::kMaxItems; ++n) itemCount_->addItem(QString::number(n));
  item_ = new QComboBox(lexiconGroup_);
  withName(item_, "itemList");
  itemWidth_ = new QLineEdit(lexiconGroup_);
  withName(itemWidth_, "itemWidthField");
  itemWidth_->setMaximumWidth(60);
  label_ = new QLineEdit(lexiconGroup_);
  withName(label_, "itemLabelField");
  attribute_ = new QComboBox(lexiconGroup_);
  withName(attribute_, "attributeList");
  // "Přidej "CR"", "Nepřidávej "CR"", "Systémová data".
  attribute_->addItem(uiText(2087) + QStringLiteral("\"CR\""));
  // A position in this list is the stored attribute value itself: the handler below writes
  // currentIndex into form_.items and showItem sets it back, so the entries must keep this order.
  attribute_->addItem(uiText(2088) + QStringLiteral("\"CR\""));
  attribute_->addItem(uiText(2097));
  auto* lexLayout = new QFormLayout(lexiconGroup_);
  lexLayout->addRow(named("dlg2500.item_count"), itemCount_);
  lexLayout->addRow(named("dlg2500.item"), item_);
  lexLayout->addRow(named("dlg2500.item_width"), itemWidth_);
  lexLayout->addRow(named("dlg2500.item_label"), label_);
  lexLayout->addRow(named("dlg2500.item_attribute"), attribute_);

  auto* fileLayout = new QFormLayout;
  fileLayout->addRow(named("dlg2500.file_type"), type_);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(name_, 1);
  nameRow->addWidget(extension_);
  fileLayout->addRow(named("dlg2500.file_name"), nameRow);
  fileLayout->addRow(named("dlg2500.title"), title_);
  fileLayout->addRow(named("dlg2500.code_page"), codePage_);
  auto* left = new QVBoxLayout;
  left->addLayout(fileLayout);
  left->addWidget(widthGroup);
  left->addWidget(sortGroup_);
  left->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addWidget(lexiconGroup_, 1, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  addOkCancelRow(this, layout, 2540, 2542, ok_, cancel_);

  connect(type_, &QComboBox::currentIndexChanged, this, &NewFileDialog::typeChanged);
  connect(standardWidth_, &QRadioButton::clicked, this, &NewFileDialog::widthChoiceChanged);
  connect(customWidth_, &QRadioButton::clicked, this, &NewFileDialog::widthChoiceChanged);
  connect(standardOrder_, &QRadioButton::clicked, this, &NewFileDialog::selectStandardOrder);
  connect(customOrder_, &QRadioButton::clicked, this, &NewFileDialog::chooseCustomOrder);
  connect(itemCount_, &QComboBox::currentIndexChanged, this, &NewFileDialog::itemCountChanged);
  // itemCountChanged clears and refills this list under filling_, which emits currentIndexChanged;
  // the check keeps showItem from running against a half-built list.
  connect(item_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!filling_) showItem(index);
  });
  // The attribute is stored at once on each change, unlike width and label. The filling_ check
  // stops the resets in showItem and itemCountChanged from writing into form_. The range check
  // ignores changes while no item exists, because count 0 leaves currentIndex at -1.
  connect(attribute_, &QComboBox::currentIndexChanged, this, [this](int position) {
    const int i = item_->currentIndex();
    if (!filling_ && i >= 0 && i < form_.itemCount) form_.items[size_t(i)].attribute = position;
  });
  connect(itemWidth_, &QLineEdit::editingFinished, this, &NewFileDialog::storeItemWidth);
  connect(label_, &QLineEdit::editingFinished, this, &NewFileDialog::storeItemLabel);

  // setChecked does not emit clicked, and the lists reached index 0 before the connections
  // existed, so these three handlers are called here by hand.
  standardWidth_->setChecked(true);
  widthChoiceChanged();
  typeChanged(0);
  itemCountChanged(0);
}

// exec returns Accepted only after accept has reached QDialog::accept, which happens only once a
// file was created.
bool NewFileDialog::run(QWidget* parent, AppState& state, Ui& ui) {
  NewFileDialog dialog(state, ui, parent);
  return dialog.exec() == QDialog::Accepted;
}

// Every type change resets the order to the standard one, so a custom table chosen earlier is
// dropped even when switching away and back.
void NewFileDialog::typeChanged(int type) {
  extension_->setText(fromUtf8(newFileExtension(type)));
  const bool lexicon = type == kNewLexicon;
  sortGroup_->setEnabled(!lexicon);
  lexiconGroup_->setEnabled(lexicon);
  selectStandardOrder();
}

void NewFileDialog::selectStandardOrder() {
  standardOrder_->setChecked(true);
  order_ = StandardLatinOrder;
}

// The custom radio is checked before the chooser opens. A cancelled chooser, or a table that
// loadCustomSortOrder does not return, puts both the standard radio and the standard order back,
// so order_ and the radios agree afterwards.
void NewFileDialog::chooseCustomOrder() {
  customOrder_->setChecked(true);
  FileChoice choice;
  choice.title = std::string(stringText(2522));
  choice.filters = {{std::string(stringText(Msg::SortTableFilterName)),
                     std::string(stringText(Msg::SortTableFilterPattern))}};
  const std::optional<std::string> path = ui_.chooseFile(choice);
  if (!path) {
    selectStandardOrder();
    return;
  }
  if (std::optional<SortTable> table = loadCustomSortOrder(*path, ui_))
    order_ = *table;
  else
    selectStandardOrder();
}

// Choosing the standard width rewrites the field to 30 and locks it, which discards any custom
// value typed earlier; the custom choice keeps whatever the field holds.
void NewFileDialog::widthChoiceChanged() {
  const bool custom = customWidth_->isChecked();
  if (!custom) width_->setText(QStringLiteral("30"));
  width_->setEnabled(custom);
}

// form_.itemCount is set first so that showItem's range check accepts index 0. Example: count 3
// gives the entries "1", "2", "3" and shows form_.items[0]. Count 0 empties the list, clears the
// fields and sets the attribute to its first entry. Entries of form_.items beyond the count are
// not touched, so raising the count again shows their old values.
void NewFileDialog::itemCountChanged(int count) {
  form_.itemCount = count;
  filling_ = true;
  item_->clear();
  for (int n = 1; n <= count; ++n) item_->addItem(QString::number(n));
  filling_ = false;
  if (count > 0) {
    // The refill under filling_ may already have left index 0 selected, in which case
    // setCurrentIndex emits nothing, so showItem is called here explicitly.
    item_->setCurrentIndex(0);
    showItem(0);
  } else {
    filling_ = true;
    itemWidth_->clear();
    label_->clear();
    attribute_->setCurrentIndex(0);
    filling_ = false;
  }
}

// The label is held as code-page bytes and converted with the page currently in the code page
// field, so a later code page edit changes how stored labels are shown.
void NewFileDialog::showItem(int index) {
  if (index < 0 || index >= form_.itemCount) return;
  const NewLexiconItem& item = form_.items[size_t(index)];
  filling_ = true;
  itemWidth_->setText(QString::number(item.width));
  attribute_->setCurrentIndex(item.attribute);
  label_->setText(fromLatin(item.label, currentCodePage()));
  filling_ = false;
}

// Text with no leading number leaves the stored width unchanged, so the field and form_ can
// disagree until showItem runs again.
void NewFileDialog::storeItemWidth() {
  const int i = item_->currentIndex();
  if (i < 0 || i >= form_.itemCount) return;
  // No range check here: the label's "max 49" is advice, and the core keeps the format's limit.
  if (std::optional<int> w = leadingNumber(itemWidth_->text())) form_.items[size_t(i)].width = *w;
}

// The label is cut to lex::kLabelSize - 1 bytes after conversion, so the limit counts the
// converted bytes, not the characters typed.
void NewFileDialog::storeItemLabel() {
  const int i = item_->currentIndex();
  if (i < 0 || i >= form_.itemCount) return;
  std::string label = toLatin(label_->text(), currentCodePage());
  if (label.size() > lex::kLabelSize - 1) label.resize(lex::kLabelSize - 1);
  form_.items[size_t(i)].label = label;
}

// A missing number, or one outside 0..255, falls back to kDefaultCodePage; for example 300 gives
// the default and 238 stays 238.
int NewFileDialog::currentCodePage() const {
  std::optional<int> cp = leadingNumber(codePage_->text());
  return cp && *cp >= 0 && *cp <= 255 ? *cp : kDefaultCodePage;
}

void NewFileDialog::accept() {
  // The fields of the selected header item count as left, as they are when OK takes the focus.
  storeItemWidth();
  storeItemLabel();
  // The code page is read once, so the title is converted into the fields and back with the same
  // page even when the core rewrites codePageText.
  const int codePage = currentCodePage();
  NewFileFields fields;
  fields.type = type_->currentIndex();
  fields.name = toUtf8(name_->text());
  fields.title = toLatin(title_->text(), codePage);
  fields.customWidth = customWidth_->isChecked();
  fields.widthText = toUtf8(width_->text());
  fields.codePageText = toUtf8(codePage_->text());

  // The file names of every dictionary slot and every lexicon slot are passed to the core as
  // inUse.
  std::vector<std::string> inUse;
  for (const DictionarySlot& s : state_.dict.slot) inUse.push_back(s.fileName);
  for (const LexiconSlot& s : state_.lex) inUse.push_back(s.fileName);

  // Shown back whether or not a file was created, so a refused OK leaves the core's corrected
  // name, title and code page in the fields; the width field is not shown back.
  auto showBack = [&](const NewFileFields& f) {
    name_->setText(fromUtf8(f.name));
    title_->setText(fromLatin(f.title, codePage));
    codePage_->setText(fromUtf8(f.codePageText));
  };
  // The lexicon path hands the core the fields inside form_, together with the stored header
  // items; created_ is set only when the result is Created.
  if (fields.type == kNewLexicon) {
    form_.fields = fields;
    std::string created;
    const NewLexiconResult result = createLexiconFromForm(form_, inUse, ui_, created);
    showBack(form_.fields);
    if (result != NewLexiconResult::Created) return;
    created_ = created;
  } else {
    const std::optional<NewFilePlan> plan = checkNewFileDialog(fields, inUse, ui_);
    showBack(fields);
    // order_ is the standard order unless a custom table was loaded since the last type change.
    if (!plan || !createDictionaryFile(*plan, order_, ui_)) return;
    created_ = plan->fileName;
  }
  QDialog::accept();
}

}  // namespace selin::gui
