#pragma once

class Frameloom;

// The movie-line button of the slide-strip page: after the user agrees to lose the slides (asked
// only when there are any), drops them and shows the configuration page in movie mode.
class MovieLineButtonListener
{
public:
    explicit MovieLineButtonListener(Frameloom *window) : window(window) {}

    void actionPerformed();

private:
    Frameloom *window;
};
