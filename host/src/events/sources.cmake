# Sources of the stand-in host: events.
set(INKLINE_HOST_EVENTS_SOURCES
)
