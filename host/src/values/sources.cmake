# Sources of the stand-in host: values.
set(INKLINE_HOST_VALUES_SOURCES
)
