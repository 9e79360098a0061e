#pragma once

class Frameloom;

// The previous button of the configuration page: shows the slide strip again, mode unchanged.
class PrevButtonListener
{
public:
    explicit PrevButtonListener(Frameloom *window) : window(window) {}

    void actionPerformed();

private:
    Frameloom *window;
};
