-- PostgreSQL only
-- A project's audit records are purged only by a member of the administrators' group.
@include audit-purge-administrators.sql
