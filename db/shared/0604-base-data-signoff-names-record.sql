-- PostgreSQL only
-- A signature names the stored record it signs: the server's writer of signatures refuses one without it.
@include signoff-write-record.sql
