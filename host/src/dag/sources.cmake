# Sources of the stand-in host: dag.
set(INKLINE_HOST_DAG_SOURCES
)
