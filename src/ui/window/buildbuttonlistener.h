#pragma once

class Frameloom;

// The complete button: checks name and folder and, when there are slides, that the font list
// is not empty; then applies the size choice, enters the building state and starts the build
// on a worker thread of its own.
class BuildButtonListener
{
public:
    explicit BuildButtonListener(Frameloom *window) : window(window) {}

    void actionPerformed();

private:
    Frameloom *window;
};
