#include <QGuiApplication>
#include <clocale>
#include <gtest/gtest.h>

// Picture decoding needs a QGuiApplication; numbers must print with a decimal point.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
