#include "common/Language.h"
#include "common/ProjectInfo.h"
#include "window/TemplateWindow.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    applyProjectIdentity(app);

    const QString language = getLanguage();
    // Declared after the application and before the window, so they are destroyed
    // after the window and before the application.
    QTranslator appTranslator;
    QTranslator qtTranslator;
    applyLanguage(language, appTranslator, qtTranslator);

    TemplateWindow window;
    window.show();
    return app.exec();
}
