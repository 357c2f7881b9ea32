-- The id sequence of the project schema.
@include next-id.sql

-- The project's audit trail: append-only.
@include audit-trail.sql

-- Electronic signatures on the project's objects.
@include signoff.sql
