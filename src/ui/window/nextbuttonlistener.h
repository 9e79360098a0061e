#pragma once

class Frameloom;

// The next button of the start page: shows the slide strip with its movie-line and create
// buttons in place of the start page.
class NextButtonListener
{
public:
    explicit NextButtonListener(Frameloom *window) : window(window) {}

    void actionPerformed();

private:
    Frameloom *window;
};
