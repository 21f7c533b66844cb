// An empty Qt command-line program: the yardstick a command's start is measured against.
#include <QCoreApplication>

int main(int argc, char* argv[]) {
    const QCoreApplication app(argc, argv);
    return 0;
}
