-- PostgreSQL only
-- The server's writer of signatures refuses one naming a record that is not stored.
@include signoff-write-existing.sql
