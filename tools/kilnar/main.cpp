#include "compileerror.h"
#include "description.h"
#include "moviecompiler.h"
#include "outputwriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <clocale>
#include <mpg123.h>

// kilnar: the stand-in SWF compiler. "kilnar simple IN.xml OUT.swf" compiles the movie
// description IN.xml into OUT.swf; imports are resolved against the working directory.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QTextStream err(stderr);

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4 || arguments.at(1) != u"simple"_qs) {
        err << "usage: kilnar simple IN.xml OUT.swf\n";
        return 2;
    }
    const QString input = arguments.at(2);
    const QString output = arguments.at(3);

    mpg123_init();
    try {
        OutputWriter::write(output, MovieCompiler::compile(Description::load(input)));
    } catch (const CompileError &error) {
        err << "kilnar: " << error.message() << '\n';
        // An older movie left at the output path would pass for the result of this run.
        // The description itself is never removed, should it be named as the output too.
        const QFileInfo outputInfo(output);
        if (outputInfo.exists() &&
            outputInfo.canonicalFilePath() != QFileInfo(input).canonicalFilePath() &&
            !QFile::remove(output))
            err << "kilnar: cannot remove the older \"" << output << "\"\n";
        return 1;
    }
    return 0;
}
