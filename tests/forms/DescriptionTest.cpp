#include <memory>
#include <utility>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QtTest>

#include "platform/forms/Application.h"
#include "platform/forms/qt/QtWidgets.h"
#include "tests/driver/Driver.h"
#include "tests/forms/FormsTests.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {

namespace {

// A class whose description was never registered. It notes what its global reference held when
// its construction began.
class TMissingF : public TForm {
 public:
  TMissingF();
};

TMissingF* MissingF = nullptr;
bool referenceSetBeforeConstruction = false;

TMissingF::TMissingF() : TForm("TMissingF") {
  referenceSetBeforeConstruction = MissingF == this;
  ReadDescription(*this, TPublished<TMissingF>());
}

// A window whose create handler fails half-way.
class TFailingCreateF : public TForm {
 public:
  TFailingCreateF();
  void FormCreate(TObject*) {
    ++creates_;
    throw EOutOfResources();
  }
  TButton* buOnly = nullptr;
  int creates_ = 0;
};

const TFormDescription FailingCreate{
    .Caption = "Failing create",
    .Left = 10,
    .Top = 10,
    .Width = 200,
    .Height = 100,
    .Font = {.Name = "MS Sans Serif", .Height = -11},
    .OnCreate = "FormCreate",
    .Controls = {{.Name = "buOnly",
                  .Kind = TControlKind::Button,
                  .Left = 8,
                  .Top = 8,
                  .Width = 75,
                  .Height = 25,
                  .Text = "&Only",
                  .TabOrder = 0}},
};

// A description that wires a handler its class does not have.
class TUnknownHandlerF : public TForm {
 public:
  TUnknownHandlerF() : TForm("TUnknownHandlerF") {
    ReadDescription(*this, TPublished<TUnknownHandlerF>());
  }
};

const TFormDescription UnknownHandler{
    .Caption = "Unknown handler",
    .Font = {.Name = "MS Sans Serif", .Height = -11},
    .Controls = {{.Name = "buOnly",
                  .Kind = TControlKind::Button,
                  .Width = 75,
                  .Height = 25,
                  .OnClick = "buNowhereClick"}},
};

// A window drawn for a text height that is none.
class TBadTextHeightF : public TForm {
 public:
  explicit TBadTextHeightF(std::string_view className) : TForm(className) {
    ReadDescription(*this, TPublished<TBadTextHeightF>());
  }
};

const TFormDescription ZeroTextHeight{
    .Caption = "Zero text height",
    .Font = {.Name = "MS Sans Serif", .Height = -11},
    .TextHeight = 0,
};
const TFormDescription NegativeTextHeight{
    .Caption = "Negative text height",
    .Font = {.Name = "MS Sans Serif", .Height = -11},
    .TextHeight = -13,
};

[[maybe_unused]] const bool registered =
    (RegisterFormDescription("TFailingCreateF", FailingCreate),
     RegisterFormDescription("TUnknownHandlerF", UnknownHandler),
     RegisterFormDescription("TZeroTextHeightF", ZeroTextHeight),
     RegisterFormDescription("TNegativeTextHeightF", NegativeTextHeight), true);

QRect BoundsOf(const TControl& control) {
  return QRect(control.Left(), control.Top(), control.Width(), control.Height());
}

// The registry keeps the description's address: a lasting description registers, a temporary
// does not compile.
template <class Description>
concept Registrable = requires(Description&& description) {
  RegisterFormDescription("TAnyF", std::forward<Description>(description));
};
static_assert(Registrable<const TFormDescription&>);
static_assert(!Registrable<TFormDescription>);

TFailingCreateF::TFailingCreateF() : TForm("TFailingCreateF") {
  static const TPublished<TFailingCreateF> published =
      TPublished<TFailingCreateF>()
          .Field("buOnly", &TFailingCreateF::buOnly)
          .Method("FormCreate", &TFailingCreateF::FormCreate);
  ReadDescription(*this, published);
}

}  // namespace

class DescriptionTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsStandWhereTheDescriptionPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    QTest::addRow("the picture") << "Picture" << QRect(10, 10, 100, 80);
    QTest::addRow("the first button") << "buFirst" << QRect(200, 20, 75, 25);
    QTest::addRow("the second button, of its own size") << "buSecond" << QRect(200, 60, 76, 21);
    QTest::addRow("the wired entry box") << "eText" << QRect(20, 120, 100, 21);
    QTest::addRow("the plain entry box") << "eOther" << QRect(20, 150, 100, 21);
    QTest::addRow("the memo") << "Memo1" << QRect(150, 120, 200, 60);
  }

  void controlsStandWhereTheDescriptionPutsThem() {
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    TSampleF form;
    TControl* control = form.FindComponent(name.toStdString());
    QVERIFY(control);
    QCOMPARE(BoundsOf(*control), bounds);
    QCOMPARE(qt::WidgetOf(*control).parentWidget(), &qt::WidgetOf(form));
  }

  void propertiesAndMembersComeFromTheDescription() {
    TSampleF form;
    QCOMPARE(form.Caption(), "Sample");
    QCOMPARE(qt::WidgetOf(form).windowTitle(), QString("Sample"));
    QCOMPARE(QRect(form.Left(), form.Top(), form.Width(), form.Height()), QRect(120, 90, 400, 300));
    QCOMPARE(form.buFirst, form.FindComponent("buFirst"));
    QCOMPARE(form.buFirst->Caption(), "&First");
    QCOMPARE(form.eText->Text(), "start");
    QCOMPARE(form.eOther->Text(), "other");
    QCOMPARE(form.Memo1->Lines(), (std::vector<std::string>{"one", "", "three"}));
    QVERIFY(!form.Memo1->Enabled());
    QVERIFY(form.eOther->Enabled());
    QCOMPARE(form.eText->Hint(), "the sample text");
    QCOMPARE(form.eText->AccessibleName(), "the sample text");
    QCOMPARE(qt::WidgetOf(*form.eText).toolTip(), QString("the sample text"));
    QCOMPARE(form.eOther->Hint(), "");
    QVERIFY(form.Picture->Bitmap() == nullptr);
  }

  void theLabelSizesItselfToItsCaptionFromItsPlace() {
    TSampleF form;
    const QFontMetrics metrics(qt::WidgetOf(*form.laNote).font());
    QCOMPARE(form.laNote->Caption(), "note");
    QCOMPARE(form.laNote->Left(), 20);
    QCOMPARE(form.laNote->Top(), 180);
    QCOMPARE(form.laNote->Height(), metrics.height());
    QVERIFY(form.laNote->Width() >= metrics.horizontalAdvance("note"));
    QVERIFY(form.laNote->Width() < metrics.horizontalAdvance("note") + metrics.averageCharWidth());
  }

  void applyingTheDescriptionRaisesNoEventButOnCreate() {
    TSampleF form;
    QCOMPARE(form.creates_, 1);
    QCOMPARE(form.eventsBeforeCreate_, 0);
    QCOMPARE(form.Events(), 0);
    QVERIFY(!form.Visible());
  }

  void theFontStandsInAtTheDescriptionsTextHeight() {
    if (QFontDatabase::hasFamily("MS Sans Serif")) QSKIP("the description's own font is here");
    TSampleF form;
    const QFont font = qt::WidgetOf(form).font();
    QCOMPARE(QFontInfo(font).family(), QString("DejaVu Sans"));
    QCOMPARE(QFontMetrics(font).height(), 13);
    QCOMPARE(form.ScaleFactor(), 1.0);
    QCOMPARE(qt::WidgetOf(*form.buFirst).font(), font);
  }

  void anotherTextHeightScalesTheControlsButNotTheWindow() {
    TSampleF form("TScaledSampleF");
    QCOMPARE(form.ScaleFactor(), 0.5);
    QCOMPARE(BoundsOf(*form.buFirst), QRect(100, 10, 38, 13));
    QCOMPARE(BoundsOf(*form.Memo1), QRect(75, 60, 100, 30));
    QCOMPARE(QRect(form.Left(), form.Top(), form.Width(), form.Height()), QRect(120, 90, 400, 300));
  }

  void aMissingDescriptionFailsTheCreationAndClearsTheReference() {
    referenceSetBeforeConstruction = false;
    MissingF = nullptr;
    try {
      Application->CreateForm(MissingF);
      QFAIL("the creation went through");
    } catch (const EResNotFound& e) {
      QCOMPARE(e.Message(), "Resource TMissingF not found");
    }
    QVERIFY(referenceSetBeforeConstruction);
    QVERIFY(MissingF == nullptr);
    QVERIFY(Application->MainForm() == nullptr);
  }

  void aFailingCreateHandlerIsReportedAndTheWindowStaysComplete() {
    driver::ReportWatcher watcher;
    TFailingCreateF form;
    QCOMPARE(form.creates_, 1);
    QCOMPARE(watcher.Reports().size(), 1u);
    QCOMPARE(watcher.Reports()[0].text, "Out of system resources.");
    QVERIFY(form.buOnly);
    QCOMPARE(form.buOnly->Caption(), "&Only");
  }

  void aHandlerTheClassDoesNotHaveFailsTheConstruction() {
    QVERIFY_THROWS_EXCEPTION(EReadError, TUnknownHandlerF());
  }

  void aTextHeightBelowOneFailsTheConstruction_data() {
    QTest::addColumn<QString>("className");
    QTest::addRow("zero") << "TZeroTextHeightF";
    QTest::addRow("negative") << "TNegativeTextHeightF";
  }

  void aTextHeightBelowOneFailsTheConstruction() {
    QFETCH(QString, className);
    QVERIFY_THROWS_EXCEPTION(EReadError, TBadTextHeightF(className.toStdString()));
  }
};

}  // namespace qg58::testing

int RunDescriptionTests(int argc, char** argv) {
  qg58::testing::DescriptionTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "DescriptionTest.moc"
