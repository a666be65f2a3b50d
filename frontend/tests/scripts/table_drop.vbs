' drop # one
