#pragma once

class Frameloom;

// The create button of the slide-strip page: with at least one slide, shows the configuration
// page in slide mode with the movie length as the slides stand; without, says "No Images Added!".
class CreateButtonListener
{
public:
    explicit CreateButtonListener(Frameloom *window) : window(window) {}

    void actionPerformed();

private:
    Frameloom *window;
};
